/*
 * Switches the calling thread to a fresh "C" locale for the object's life, so one thread must both
 * create and destroy it.
 */
#include "xlsx/c_numeric_locale.h"

namespace offdesign::xlsx {

CNumericLocale::CNumericLocale() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
    if (c_ != static_cast<locale_t>(nullptr)) previous_ = uselocale(c_);
}

CNumericLocale::~CNumericLocale() {
    if (c_ == static_cast<locale_t>(nullptr)) return;
    // The thread must leave the locale before it is freed.
    uselocale(previous_);
    freelocale(c_);
}

}  // namespace offdesign::xlsx
