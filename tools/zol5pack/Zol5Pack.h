#pragma once

#include <functional>
#include <string>
#include <vector>

// zol5pack's commands: builds, verifies, lists and extracts distribution packages with the setup's
// own engine. Gives the exit code; every line of output goes to print (cp1251).
int Zol5Pack(const std::vector<std::string>& args, const std::function<void(const std::string&)>& print);
