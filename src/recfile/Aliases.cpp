/*
 * Keeps a table of aliases and their folders and turns "ALIAS#file" into a path. AddAlias fills
 * the table in sorted order, and ResolveAliasPath splits a name and leaves the binary search to
 * AliasFolder. The single table is shared by all callers.
 */
#include "recfile/Aliases.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "rtl/AnsiCompare.h"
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

} // namespace

void AddAlias(const std::string& alias, const std::string& folder) {
    if (!aliases) aliases = std::make_unique<AliasTable>();
    std::string key = AnsiUpperCase(Trim(alias));
    auto& names = aliases->AliasNames;
    // A repeated alias goes after its equals, while AliasFolder's lower_bound finds the first, so
    // the folder added first wins.
    auto at = std::upper_bound(names.begin(), names.end(), key,
                               [](const std::string& k, const auto& entry) { return k < entry.first; });
    // The size before push_back is the index the new folder is about to get.
    names.insert(at, {key, aliases->AliasFolders.size()});
    aliases->AliasFolders.push_back(folder);
}

void FreeAliasLists() {
    aliases.reset();
}

std::string AliasFolder(const std::string& alias) {
    std::string key = AnsiUpperCase(alias);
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
    // With DATA mapped to "C:\D", " data # a.txt" splits into "DATA" and "a.txt" and gives
    // "C:\D\a.txt". Only the first "#" divides.
    std::string alias = Trim(AnsiUpperCase(name.substr(0, hash)));
    std::string rest = Trim(name.substr(hash + 1));
    if (alias.empty() && rest.empty()) RaiseErrorByNumber(name, kMsgNoFileName);
    if (rest.empty()) return alias;
    return AliasFolder(alias) + rest;
}
