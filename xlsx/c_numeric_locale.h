#pragma once
// The "C" locale's numbers for the calling thread while an object of this class lives.
//
// The libraries of the .xlsx format write numbers and column widths with the C library's printf:
// under a Russian locale (which a Qt program sets for the whole process) that would give "0,6" in
// the file's XML, where only "0.6" is a number. uselocale changes the calling thread alone, so
// that the window and other threads keep the user's locale.

#include <locale.h>

#include <clocale>

namespace offdesign::xlsx {

class CNumericLocale {
  public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

    // False when the "C" locale could not be made (no memory): numbers would then be written in
    // the process's locale, so the writer gives up.
    bool active() const { return c_ != static_cast<locale_t>(nullptr); }

  private:
    locale_t c_;
    locale_t previous_ = nullptr;
};

}  // namespace offdesign::xlsx
