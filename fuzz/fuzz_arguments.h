#pragma once
// A fuzz input as a command line: the arguments are the input's bytes cut at NUL bytes, as the
// kernel hands a program its argv, so that a seed reads "--flow\0" "0.3:1.2:0.1\0...".

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/command_arguments.h"

namespace offdesign::fuzz {

inline cli::Arguments argumentsOf(const std::uint8_t* data, std::size_t size) {
    cli::Arguments args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    return args;
}

}  // namespace offdesign::fuzz
