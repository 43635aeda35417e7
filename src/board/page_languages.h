// The languages of the board's page: every catalogue of the game read once
// at start and only read from then on, shared by every connection's thread,
// and the one each request asks for in its Accept-Language header.
#pragma once

#include "core/catalogue.h"
#include "core/languages.h"

#include <string>
#include <string_view>
#include <vector>

struct PageLanguage {
    const Language* language;
    Catalogue catalogue;  // empty for English, the source text
};

class PageCatalogues {
public:
    // English alone.
    PageCatalogues();
    // Each language's <folder>/<code>/LC_MESSAGES/pivra-lusko.mo, as the
    // build and the package lay them out; a language whose file is missing
    // or no catalogue is left out, and its readers get English.
    static PageCatalogues fromFolder(const std::string& folder);

    // The language the header wants most among those read, English when it
    // wants none of them or there is no header.
    const PageLanguage& forAcceptLanguage(std::string_view header) const;
    std::size_t languageCount() const { return languages.size(); }

private:
    std::vector<PageLanguage> languages;  // English first
};

// An Accept-Language header's tags, most wanted first: by q-value, equal
// ones in the header's order; "*" and tags with q=0 are left out.
std::vector<std::string> tagsByPreference(std::string_view header);
