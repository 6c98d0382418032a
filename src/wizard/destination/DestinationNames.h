#pragma once

#include <functional>
#include <string>

// The name and path rules of the destination page, apart from its window. Texts are cp1251.

// The text without the characters below code 33 (blanks and control characters) at either end.
std::string TrimBlanks(const std::string& Text);

// "_", a letter or a digit of cp1251 (Cyrillic letters included): what a program-folder name may hold.
bool IsFolderNameChar(char C);
// The trimmed name with every character but those left out.
std::string CleanFolderName(const std::string& Name);

// The trimmed text without control characters and without " * / : < > ? \ |, which a file name
// cannot hold.
std::string CleanLinkName(const std::string& Text);

// How many numbered variants of a taken name are tried.
constexpr int NumberedNameCount = 998;
// Base when it is not taken, else the first free of Base + "_1" ... Base + "_998"; "" when every
// one is taken.
std::string FirstFreeName(const std::string& Base, const std::function<bool(const std::string&)>& Taken);

// The first name after Base (as FirstFreeName) that is no folder in Parent; "" when Parent is no
// folder or every numbered name is taken.
std::string FreeFolderName(const std::string& Parent, const std::string& Base);

// Name, or DefaultName when Name is blank, made free of the shortcuts LinkExists knows by the first
// free "_n" suffix; left as it is when all of them are taken.
std::string FreeLinkName(std::string Name, const std::string& DefaultName,
                         const std::function<bool(const std::string&)>& LinkExists);

// The path the installation will create: the trimmed parent, "\" when it lacks one, and the trimmed
// folder name.
std::string InstallPathText(const std::string& ParentText, const std::string& FolderText);

// Why a destination typed in a Unicode edit cannot be used: "#" is the alias separator of the
// record files, and every path they hold must be cp1251. Judged on the cp1251 form of the text and
// whether that form kept every character (Lossless).
enum class EDestinationFault { None, AliasSeparator, NotCp1251 };
EDestinationFault DestinationFault(const std::string& Text, bool Lossless);
