#include "recfile/Aliases.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "rtl/ErrorProtocol.h"
#include "rtl/Trim.h"

namespace {

constexpr int kMsgNoFileName = 6;
constexpr int kMsgUnknownAlias = 7;

struct AliasTable {
    // Sorted by name; the second member is the folder's index in AliasFolders.
    std::vector<std::pair<std::string, size_t>> AliasNames;
    std::vector<std::string> AliasFolders;
};

std::unique_ptr<AliasTable> aliases;

// Upper case of one cp1251 letter: Latin, Cyrillic and the letters of the 0x80-0xBF block.
char UpperChar(char c) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || u >= 0xE0) return static_cast<char>(u - 0x20);
    switch (u) {
    case 0x90:
        return '\x80';
    case 0x83:
        return '\x81';
    case 0x9A:
        return '\x8A';
    case 0x9C:
        return '\x8C';
    case 0x9D:
        return '\x8D';
    case 0x9E:
        return '\x8E';
    case 0x9F:
        return '\x8F';
    case 0xA2:
        return '\xA1';
    case 0xBC:
        return '\xA3';
    case 0xB4:
        return '\xA5';
    case 0xB8:
        return '\xA8';
    case 0xBA:
        return '\xAA';
    case 0xBF:
        return '\xAF';
    case 0xB3:
        return '\xB2';
    case 0xBE:
        return '\xBD';
    default:
        return c;
    }
}

std::string Upper(std::string text) {
    for (char& c : text) c = UpperChar(c);
    return text;
}

} // namespace

void AddAlias(const std::string& alias, const std::string& folder) {
    if (!aliases) aliases = std::make_unique<AliasTable>();
    std::string key = Upper(Trim(alias));
    auto& names = aliases->AliasNames;
    auto at = std::upper_bound(names.begin(), names.end(), key,
                               [](const std::string& k, const auto& entry) { return k < entry.first; });
    names.insert(at, {key, aliases->AliasFolders.size()});
    aliases->AliasFolders.push_back(folder);
}

void FreeAliasLists() {
    aliases.reset();
}

std::string AliasFolder(const std::string& alias) {
    std::string key = Upper(alias);
    if (!aliases) RaiseErrorByNumber(key, kMsgUnknownAlias);
    const auto& names = aliases->AliasNames;
    auto at = std::lower_bound(names.begin(), names.end(), key,
                               [](const auto& entry, const std::string& k) { return entry.first < k; });
    if (at == names.end() || at->first != key) RaiseErrorByNumber(key, kMsgUnknownAlias);
    std::string folder = aliases->AliasFolders[at->second];
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

std::string ResolveAliasPath(const std::string& name) {
    size_t hash = name.find('#');
    if (hash == std::string::npos) return name;
    std::string alias = Trim(Upper(name.substr(0, hash)));
    std::string rest = Trim(name.substr(hash + 1));
    if (alias.empty() && rest.empty()) RaiseErrorByNumber(name, kMsgNoFileName);
    if (rest.empty()) return alias;
    return AliasFolder(alias) + rest;
}
