#include "app/window/program_icon.h"

namespace offdesign {

// The PNG rather than the SVG: the SVG would need Qt's SVG icon engine plugin at run time, which
// a system need not have.
QIcon programIcon() { return QIcon(":/icons/offdesign-256.png"); }

}  // namespace offdesign
