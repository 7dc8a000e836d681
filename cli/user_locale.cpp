/*
 * Asks the C library for the user's radix character and narrows the answer to a comma or a point.
 */
#include "cli/user_locale.h"

#include <langinfo.h>
#include <locale.h>

namespace offdesign::cli {

char localeDecimalSeparator() {
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return '.';
    const char* point = nl_langinfo_l(RADIXCHAR, user);
    const char decimalSeparator = point != nullptr && point[0] == ',' ? ',' : '.';
    // The string behind point belongs to this locale, so it is read before the locale is freed.
    freelocale(user);
    return decimalSeparator;
}

}  // namespace offdesign::cli
