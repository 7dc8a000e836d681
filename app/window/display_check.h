#pragma once
// A window needs a display. Started without one (from a console, over ssh, by a job), Qt would
// abort with its own English text and status 134; the program says why in Russian instead and
// exits with status 1.

#include <QProcessEnvironment>
#include <QString>
#include <optional>

namespace offdesign {

inline constexpr int kNoDisplayExitStatus = 1;

// The message, ended by a line end, when `environment` names neither a display (DISPLAY,
// WAYLAND_DISPLAY) nor a Qt platform (QT_QPA_PLATFORM, which may need none); nothing when a
// window may be tried.
std::optional<QString> missingDisplayMessage(const QProcessEnvironment& environment);

// Held while the application object is made: if Qt then fails to start its platform (a display
// named but not reachable), the program prints the Russian message with Qt's reason and ends
// with kNoDisplayExitStatus. Qt's notes made meanwhile are passed on once the platform started.
class PlatformStartGuard {
  public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

}  // namespace offdesign
