// A table case's name as a test name: letters and digits, the rest as '_'.
#pragma once
#include <cctype>
#include <string>

inline std::string CaseName(std::string name)
{
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}
