#pragma once
// The reason of a failed system call in the program's language.

#include <string>

namespace offdesign::files {

// A short Russian reason for an errno value, to follow a colon in a message ("нет места на
// устройстве"). Never the system's English text: a value without a text of its own gives
// "системная ошибка № <n>".
std::string systemErrorText(int errorNumber);

}  // namespace offdesign::files
