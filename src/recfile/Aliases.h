#pragma once

#include <string>

// Aliased names: "ALIAS#file" names the file in the folder that ALIAS maps to. The alias table is
// filled only by the alias-file loader; until then it does not exist and every lookup fails.

// Adds an alias (trimmed and upper-cased) for a folder, creating the table on first use.
void AddAlias(const std::string& alias, const std::string& folder);
// Deletes the table: lookups fail again afterwards.
void FreeAliasLists();

// The path that a name stands for. A name without "#" comes back unchanged; "ALIAS#" gives the
// alias itself. Raises error 6 for a bare "#" and error 7 for an alias the table does not hold.
std::string ResolveAliasPath(const std::string& name);
// The folder of an alias with a trailing "\" (an empty folder stays empty); error 7 when unknown.
std::string AliasFolder(const std::string& alias);
