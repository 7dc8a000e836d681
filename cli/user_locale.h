#pragma once
// What the tool takes from the user's locale: the decimal separator of the sheets' texts, and
// nothing else (numbers are read and written alike in every locale).

namespace offdesign::cli {

// ',' when the environment's locale (LC_ALL, LC_NUMERIC, LANG) writes a decimal comma, else '.'.
// The locale is read without becoming the process's own.
char localeDecimalSeparator();

}  // namespace offdesign::cli
