// Every link and picture of the repository's Markdown files resolves: a
// relative path names a file of the checkout, and an #anchor a heading of
// the page it points into. Nothing is fetched; a link with a scheme
// (https:, mailto:) is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/docs/docs_support.h"

namespace fs = std::filesystem;

namespace {

// The text without its fenced code blocks and code spans, which hold no
// links, so a bracket in a code sample is not taken for one. A span may run
// over a line break, as Markdown allows.
std::string prose(const std::string& text) {
    std::string out;
    bool fenced = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t indent = line.find_first_not_of(' ');
        if (indent != std::string::npos && indent < 4 &&
            (line.compare(indent, 3, "```") == 0 || line.compare(indent, 3, "~~~") == 0)) {
            fenced = !fenced;
            out += "\n";
            continue;
        }
        out += fenced ? "\n" : line + "\n";
    }
    std::string spanless;
    for (size_t at = 0; at < out.size();) {
        if (out[at] != '`') {
            spanless += out[at++];
            continue;
        }
        const size_t run =
            out.find_first_not_of('`', at) == std::string::npos ? out.size() - at : out.find_first_not_of('`', at) - at;
        const std::string fence(run, '`');
        size_t close = out.find(fence, at + run);
        while (close != std::string::npos && close + run < out.size() && out[close + run] == '`')
            close = out.find(fence, close + run + 1);
        if (close == std::string::npos) {  // no closing run: the backticks are text
            spanless += fence;
            at += run;
            continue;
        }
        spanless += "code";
        at = close + run;
    }
    return spanless;
}

// A code point of the text at `at`, which moves past it; a byte that starts
// no sequence stands for itself.
char32_t nextCodePoint(const std::string& text, size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(text[at++]);
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t point = more == 0 ? lead : lead & (0x3F >> more);
    for (int i = 0; i < more && at < text.size(); ++i) point = point << 6 | (text[at++] & 0x3F);
    return point;
}

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Punctuation and symbols outside ASCII that an anchor drops: Latin-1's,
// general punctuation (dashes, quotes, ellipsis), arrows, and the CJK and
// full-width marks.
bool droppedFromAnchor(char32_t point) {
    return (point >= 0xA0 && point <= 0xBF) || point == 0xD7 || point == 0xF7 || (point >= 0x2000 && point <= 0x206F) ||
           (point >= 0x2190 && point <= 0x21FF) || (point >= 0x3000 && point <= 0x303F) ||
           (point >= 0xFF01 && point <= 0xFF0F) || (point >= 0xFF1A && point <= 0xFF20);
}

// Lower case of the scripts the docs are written in: Latin-1, Greek, Cyrillic.
char32_t lowered(char32_t point) {
    if (point < 0x80) return static_cast<char32_t>(std::tolower(static_cast<int>(point)));
    if (point >= 0xC0 && point <= 0xDE && point != 0xD7) return point + 0x20;
    if (point >= 0x391 && point <= 0x3AB) return point + 0x20;
    if (point >= 0x410 && point <= 0x42F) return point + 0x20;
    if (point >= 0x400 && point <= 0x40F) return point + 0x50;
    return point;
}

// A heading's anchor as the hosting site makes it: its text lowered, inline
// markup and punctuation dropped, each blank a '-'; letters of other scripts stay.
std::string anchorOf(std::string heading) {
    static const std::regex link(R"re(\[([^\]]*)\]\([^)]*\))re");
    heading = std::regex_replace(heading, link, "$1");
    std::string anchor;
    for (size_t at = 0; at < heading.size();) {
        const char32_t point = nextCodePoint(heading, at);
        if (point == ' ') anchor += '-';
        else if (point >= 0x80 ? !droppedFromAnchor(point)
                               : std::isalnum(static_cast<int>(point)) || point == '-' || point == '_')
            appendUtf8(anchor, lowered(point));
    }
    return anchor;
}

// The anchors a page has: one per heading outside code blocks (a repeated
// one numbered -1, -2, ...), and any <a id> or <a name>.
std::set<std::string> anchorsOf(const std::string& text) {
    static const std::regex heading(R"re(^ {0,3}#{1,6}[ \t]+(.*?)[ \t#]*$)re");
    static const std::regex named(R"re(<a\s[^>]*\b(?:id|name)="([^"]+)")re");
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    bool fenced = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0 || line.rfind("~~~", 0) == 0) fenced = !fenced;
        std::smatch match;
        if (fenced || !std::regex_match(line, match, heading)) continue;
        const std::string anchor = anchorOf(match[1]);
        const int repeats = seen[anchor]++;
        anchors.insert(repeats == 0 ? anchor : anchor + "-" + std::to_string(repeats));
    }
    for (std::sregex_iterator at(text.begin(), text.end(), named), end; at != end; ++at) anchors.insert((*at)[1]);
    return anchors;
}

// Every link target of a page: inline links and pictures, reference
// definitions, and the src and href of HTML tags.
std::vector<std::string> targetsOf(const std::string& text) {
    static const std::regex inline_(R"re(\]\(\s*<?([^)\s>]*)>?(?:\s+"[^"]*")?\s*\))re");
    static const std::regex reference(R"re((?:^|\n) {0,3}\[[^\]]+\]:[ \t]*<?([^\s>]+))re");
    static const std::regex tag(R"re(<(?:img|a|source)\s[^>]*\b(?:src|href)="([^"]*)")re");
    const std::string body = prose(text);
    std::vector<std::string> targets;
    for (const std::regex* pattern : {&inline_, &reference, &tag})
        for (std::sregex_iterator at(body.begin(), body.end(), *pattern), end; at != end; ++at)
            targets.push_back((*at)[1]);
    return targets;
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[at + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16));
            at += 2;
        } else {
            out += text[at];
        }
    }
    return out;
}

// What is wrong with each link of the page at `page`, within the checkout at `root`.
std::vector<std::string> brokenLinks(const fs::path& page, const fs::path& root) {
    static const std::regex scheme(R"re(^[A-Za-z][A-Za-z0-9+.-]*:)re");
    std::vector<std::string> problems;
    const std::string text = readFile(page);
    const fs::path top = fs::weakly_canonical(root);
    for (const std::string& target : targetsOf(text)) {
        if (std::regex_search(target, scheme)) continue;
        if (target.empty()) {
            problems.push_back("a link with no target");
            continue;
        }
        const size_t hash = target.find('#');
        const std::string path = percentDecoded(target.substr(0, hash));
        const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
        const fs::path file = fs::weakly_canonical(path.empty()     ? page
                                                   : path[0] == '/' ? root / path.substr(1)
                                                                    : page.parent_path() / path);
        const std::string relative = file.lexically_relative(top).generic_string();
        if (relative.empty() || relative.rfind("..", 0) == 0) {
            problems.push_back(target + ": outside the checkout");
            continue;
        }
        if (!fs::exists(file)) {
            problems.push_back(target + ": no such file");
            continue;
        }
        if (anchor.empty()) continue;
        if (file.extension() != ".md") problems.push_back(target + ": an anchor into a page that is not Markdown");
        else if (anchorsOf(readFile(file)).count(anchor) == 0) problems.push_back(target + ": no such heading");
    }
    return problems;
}

// The Markdown pages of the checkout, leaving out build output and hidden folders.
std::vector<fs::path> pages(const fs::path& root) {
    std::vector<fs::path> found;
    for (auto at = fs::recursive_directory_iterator(root); at != fs::recursive_directory_iterator(); ++at) {
        const std::string name = at->path().filename().string();
        if (at->is_directory() && (name[0] == '.' || name == "build" || name == "dist")) {
            at.disable_recursion_pending();
            continue;
        }
        if (at->is_regular_file() && at->path().extension() == ".md") found.push_back(at->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(DocLinks, EveryLinkAndPictureOfTheMarkdownPagesResolves) {
    const std::vector<fs::path> found = pages(sourceDir());
    for (const char* page : {"README.md", "docs/behaviour.md", "CONTRIBUTING.md"})
        EXPECT_NE(std::find(found.begin(), found.end(), sourceDir() / page), found.end()) << page << " not searched";
    for (const fs::path& page : found)
        for (const std::string& problem : brokenLinks(page, sourceDir()))
            ADD_FAILURE() << page.lexically_relative(sourceDir()).generic_string() << ": " << problem;
}

TEST(DocLinks, BrokenLinksAreFoundAndCodeIsNoLink) {
    struct Case {
        const char* what;
        const char* page;     // docs/page.md in a checkout that also has docs/other.md and docs/pic.png
        const char* problem;  // "": the page is sound
    };
    const Case cases[] = {
        {"a file, a picture, a tag and an anchor that exist",
         "[o](other.md) ![p](pic.png \"title\") <img src=\"pic.png\"> [s](other.md#the-make-test-step-1) "
         "[here](#this-page) [up](../README.md)\n# This page\n",
         ""},
        {"a link over a line break", "[two\nlines](missing.md)\n", "missing.md: no such file"},
        {"a missing picture", "![p](docs/pic.png)\n", "docs/pic.png: no such file"},
        {"a missing tag source", "<img width=\"9\" src=\"gone.png\">\n", "gone.png: no such file"},
        {"a reference definition", "[r]: gone.md\n", "gone.md: no such file"},
        {"a heading that is not there", "[s](other.md#steps)\n", "other.md#steps: no such heading"},
        {"a heading in other scripts", "[s](#über--русский-日本語)\n## Über — Русский 日本語\n", ""},
        {"an anchor of this page", "[s](#nowhere)\n# Somewhere\n", "#nowhere: no such heading"},
        {"an anchor into a picture", "[p](pic.png#top)\n", "an anchor into a page that is not Markdown"},
        {"a path out of the checkout", "[x](../../elsewhere.md)\n", "outside the checkout"},
        {"code spans and fenced code are no links",
         "`[a](gone.md)` ``[b](` `gone.md)`` and\n```\n[c](gone.md)\n```\n[d](https://example.org/x)\n", ""},
    };
    const fs::path root = fs::path(testing::TempDir()) / "doc_links_case";
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root / "docs");
        std::ofstream(root / "README.md") << "# Top\n";
        std::ofstream(root / "docs/other.md") << "# Steps `a`\n## The `make test` step\n## The make test step\n";
        std::ofstream(root / "docs/pic.png") << "png";
        std::ofstream(root / "docs/page.md") << c.page;
        const std::vector<std::string> problems = brokenLinks(root / "docs/page.md", root);
        if (*c.problem == '\0') {
            EXPECT_TRUE(problems.empty()) << c.what << ": " << ::testing::PrintToString(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.what << ": " << ::testing::PrintToString(problems);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << ": " << problems[0];
        }
    }
    fs::remove_all(root);
}
