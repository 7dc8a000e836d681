#!/usr/bin/env bash
# Installs the Debian packages that building, testing and packaging need, skipping those already
# present, and generates the Russian locale that our users run and the test suite runs in too.
# With --package-checks it also installs the tools that check a built package
# (scripts/check-package.sh).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-svg-dev qt6-translations-l10n
          libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-14-dev clang-format
          file  # the package's libraries: CPack finds the programs with it for dpkg-shlibdeps
          libeigen3-dev
          nlohmann-json3-dev  # the tests read the tool's JSON with it, as a script would
          libxlsxwriter-dev libzip-dev libexpat1-dev  # .xlsx written and read
          python3-openpyxl  # the tests read the written workbooks back with it
          locales xvfb xauth poppler-utils)
if [[ ${1:-} == --package-checks ]]; then
    packages+=(lintian desktop-file-utils shared-mime-info appstream man-db)
fi
"$(dirname "$0")/install-packages.sh" "${packages[@]}"

if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    if ! grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
    fi
    locale-gen ru_RU.UTF-8 >/dev/null
fi
