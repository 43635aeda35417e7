/*
 * Chooses a language and puts its catalogue in use. The choice is not remembered here: each call
 * looks again at the two codes, then at the page or the environment, so speakLanguage has to run
 * again before a changed choice reaches the texts.
 */
#include "shell/speaking.h"

#include "core/catalogue.h"
#include "core/game_state.h"
#include "platform/page.h"
#include "platform/saved_files.h"

#include <cstdlib>
#include <string>

namespace {

// The desktop's locale variables; in the browser, the page's languages in
// their place, as LANGUAGE's list in a locale that is not "C".
const Language& systemLanguageNow()
{
    const std::string tags = pageLanguageTags();
    if (!tags.empty()) {
        const std::string wishes = languageListFromTags(tags);
        return systemLanguage({wishes.c_str(), nullptr, nullptr, "C.UTF-8"});
    }
    return systemLanguage({std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                           std::getenv("LC_MESSAGES"), std::getenv("LANG")});
}

}  // namespace

const Language& languageToSpeak()
{
    // The order is the precedence; a code that gives no language is passed over, not an error.
    for (const std::string* code : {&languageForThisRun, &chosenLanguage}) {
        if (const Language* language = languageOfCode(*code)) {
            return *language;
        }
    }
    return systemLanguageNow();
}

std::string cataloguePath(const Language& language)
{
    const char* installed = std::getenv("PIVRA_LUSKO_LOCALE_DIR");
    const std::string folder = installed && *installed ? installed : "locale";
    return folder + "/" + language.code + "/LC_MESSAGES/" + catalogueFileName;
}

void speakLanguage()
{
    const Language& language = languageToSpeak();
    tellPageLanguage(language.code);
    // Compared by address, so languageToSpeak must return a reference to the shared object, not to
    // a copy.
    if (&language == &englishLanguage) {
        useCatalogue({});
        return;
    }
    const FileRead file = readSmallFile(cataloguePath(language), maxCatalogueBytes);
    // Any state but `read`, such as missing or too large, gives an empty catalogue.
    useCatalogue(file.state == FileState::read ? Catalogue::fromMo(file.text) : Catalogue{},
                 language);
}
