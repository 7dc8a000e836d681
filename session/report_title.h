#pragma once
// The optional fields of the report's title page beyond the input's header: who did the work,
// who checked it, the organisation and the year. They belong to the user, not to the data set:
// the window keeps them in its settings, the command line takes them as options, and the input
// data file stays as it is.

#include <string>

namespace offdesign {

struct ReportTitle {
    std::string performedBy;   // "Выполнил"
    std::string checkedBy;     // "Проверил"
    std::string organisation;  // the top of the title page
    std::string year;          // the foot of the title page, as written ("2026")
};

}  // namespace offdesign
