// The game's four fonts: two face files, each read whole into memory and
// opened at the sizes the screens draw in.
#pragma once

// Opens the fonts that are not open yet (fontTitle72, fontBar72, fontBar50,
// fontBar90), silently. A face file that cannot be read, is no face or is
// larger than any face leaves its fonts closed. Safe on a thread of its own
// while no other thread uses the fonts.
void openFixedFonts();

// Prints "Font could not be loaded" once for each font that is not open.
void sayWhichFontsFailed();
