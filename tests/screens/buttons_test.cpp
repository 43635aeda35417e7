/*
 * Checks how text buttons are made, measured, recoloured and found under the pointer. The tests
 * call the button functions directly, with no screen loop. They share the size of the last texture
 * and the count of live textures with the texture code, so the order in which texts are made and
 * released decides the expected numbers.
 */
#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "screens/buttons.h"
#include "screens/layout.h"
#include "support/headless.h"

#include <array>

namespace {

class ButtonsTest : public HeadlessTest {};

TEST_F(ButtonsTest, ATextItemTakesTheSizeOfItsTextAndKeepsItWhenRecoloured)
{
    // The size is copied out before the next text is made, because making a text overwrites it.
    SDL_Texture* reference = renderTextTexture(fontBar50, "Options", textColour);
    const int width = lastTextureWidth;
    const int height = lastTextureHeight;
    releaseTexture(reference);

    TextItem item = makeTextItem(fontBar50, "Options", textColour, 370, 320);
    EXPECT_EQ(item.rect.x, 370);
    EXPECT_EQ(item.rect.y, 320);
    EXPECT_EQ(item.rect.w, width);
    EXPECT_EQ(item.rect.h, height);
    // Another text made in between changes the last size; the rect must not follow it.
    makeTextItem(fontBar90, "a longer text in a larger face", textColour, 0, 0);
    recolourTextItem(item, hoverColour);
    EXPECT_EQ(item.rect.w, width);
    EXPECT_EQ(item.rect.h, height);
}

TEST_F(ButtonsTest, ReplacedTexturesAreReleasedAtOnceThroughTenThousandHoverChanges)
{
    const int before = liveTextureCount();
    {
        std::array<TextItem, 3> buttons = {
            makeTextItem(fontBar50, "Play", textColour, 400, 250),
            makeTextItem(fontBar50, "Options", textColour, 370, 320),
            makeTextItem(fontBar50, "Exit", textColour, 400, 390),
        };
        for (int i = 0; i < 10000; ++i) {
            // On a button, then on none: every motion makes one or three texts.
            hoverButtons(buttons, i % 2 == 0 ? 420 : 10, 350);
        }
        // Counted while the array still lives: three items with one texture each.
        EXPECT_EQ(liveTextureCount(), before + 3);
    }
    EXPECT_EQ(liveTextureCount(), before);
}

TEST_F(ButtonsTest, AButtonWithoutATextIsNeverUnderThePointer)
{
    std::array<TextItem, 2> buttons = {
        makeTextItem(nullptr, "Play", textColour, 400, 250),
        makeTextItem(fontBar50, "Exit", textColour, 400, 250),
    };
    EXPECT_EQ(buttons[0].texture, nullptr);
    // (400, 250) is the second button's own top left corner, which counts as outside; (410, 260)
    // is well inside it.
    EXPECT_EQ(buttonUnder(buttons, 400, 250), noRect);
    EXPECT_EQ(buttonUnder(buttons, 410, 260), 1) << "the next button in order is found";
    hoverButtons(buttons, 410, 260);
    EXPECT_EQ(buttons[0].texture, nullptr);
}

}  // namespace
