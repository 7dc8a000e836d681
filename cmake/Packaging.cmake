# Installation and the Debian package: `cpack -G DEB` in the build folder (or the `package`
# target) makes offdesign_<version>_<arch>.deb, installed with `apt install ./offdesign_*.deb`.
# The programs install their own targets (app/, cli/); this file adds the desktop integration
# (dist/), the licence, the changelog and the manual pages, and the package's own fields.

set(dist_dir ${PROJECT_SOURCE_DIR}/dist)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian keeps a package's licence as /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# The changelog's newest entry names the version the package gets; a version raised in project()
# without an entry would ship a changelog that contradicts the package.
file(STRINGS ${dist_dir}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^offdesign \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "dist/changelog begins with \"${changelog_head}\": its newest entry must be "
                        "for version ${PROJECT_VERSION}, the version in project()")
endif()
# Debian wants the changelog and the manual pages compressed the reproducible way (no name, no
# time stamp); the copies go into the build folder.
set(compressed_files)
foreach(source changelog man/offdesign.1 man/offdesign-cli.1)
    get_filename_component(name ${source} NAME)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(
        OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${dist_dir}/${source} ${copy}
        COMMAND gzip -9nf ${copy}
        DEPENDS ${dist_dir}/${source}
        VERBATIM)
    list(APPEND compressed_files ${copy}.gz)
endforeach()
add_custom_target(offdesign_compressed_docs ALL DEPENDS ${compressed_files})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/offdesign-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The shell completes offdesign-cli's commands, options and the files each option takes.
install(FILES ${dist_dir}/completion/offdesign-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Both built-in examples as input data files, written by the command-line tool from the same
# data the window loads, so that a new user has something to double-click or to calculate.
set(examples_dir ${CMAKE_CURRENT_BINARY_DIR}/examples)
set(example_files)
foreach(number 1 2)
    set(example ${examples_dir}/example-${number}.iqx)
    add_custom_command(
        OUTPUT ${example}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${examples_dir}
        COMMAND offdesign-cli example ${number} --decimal-comma -o ${example}
        DEPENDS offdesign-cli
        VERBATIM)
    list(APPEND example_files ${example})
endforeach()
add_custom_target(offdesign_example_files ALL DEPENDS ${example_files})
# Beside them, what the instruments of example 1's machine read at three loads (stage 3 narrowed
# by 3 %), and example 2's machine over five tests in two years, for "Диагностика проточной
# части".
install(FILES ${example_files} ${PROJECT_SOURCE_DIR}/dist/examples/example-1-measurements.csv
              ${PROJECT_SOURCE_DIR}/dist/examples/example-2-history.csv
        DESTINATION ${CMAKE_INSTALL_DATADIR}/offdesign/examples)

# The page (web/): one index.html with the engine inside, which any browser opens from the folder.
# scripts/build-web.sh builds it with emscripten into the build folder's page/, where the package
# takes it from; without it the package has no page (scripts/check-package.sh builds it first).
set(OFFDESIGN_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH
    "The page built by scripts/build-web.sh, installed as share/offdesign/web")
install(FILES ${OFFDESIGN_PAGE_DIR}/index.html DESTINATION ${CMAKE_INSTALL_DATADIR}/offdesign/web
        OPTIONAL)
# lintian takes any HTML file outside /usr/share/doc for documentation; this one is the program.
install(FILES ${dist_dir}/lintian/offdesign DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# The menu entry, its icon and the file types belong to the window program.
if(OFFDESIGN_BUILD_APP)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/offdesign.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${dist_dir}/offdesign.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${dist_dir}/icons/offdesign.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    # Each size as drawn from the SVG (dist/icons/render-png.sh): menus, panels and launchers
    # take the size they show instead of scaling the large one down.
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${dist_dir}/icons/offdesign-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME offdesign.png)
    endforeach()
    # What software centres show of the program.
    install(FILES ${dist_dir}/org.example.offdesign.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${dist_dir}/offdesign-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
            RENAME offdesign.xml)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME offdesign)
set(CPACK_PACKAGE_VENDOR "offdesign developers")
set(CPACK_PACKAGE_CONTACT "offdesign developers <offdesign@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "расчёт переменного режима цилиндра паровой турбины")
# The extended description, under the summary (CPack puts that first): lines under 80
# characters, an empty one between paragraphs. Its first line holds a Latin word: lintian compares
# it with the summary by Latin letters and digits alone, and two Cyrillic lines look equal to it.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Учебная инженерная программа offdesign рассчитывает переменный режим"
    "цилиндра или группы ступеней паровой турбины. По номинальному расчёту"
    "ступеней, давлению и энтальпии за цилиндром, частотам вращения и новому"
    "расходу пара она находит для каждой ступени треугольники скоростей,"
    "теплоперепады, потери, КПД и мощность, а также состояния пара; свойства"
    "воды и пара по IAPWS-IF97."
    ""
    "Пакет содержит окно offdesign (файлы исходных данных *.iqx открываются"
    "из файлового менеджера) и программу командной строки offdesign-cli.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the programs need, so that no list here goes stale.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# and those loaded only when a workbook is used (xlsx/CMakeLists.txt), which it cannot see.
get_property(loaded_library_packages GLOBAL PROPERTY OFFDESIGN_LOADED_LIBRARY_PACKAGES)
if(loaded_library_packages)
    list(JOIN loaded_library_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()
# "Калькулятор" starts the first of these programs it finds (app/window/calculator.cpp; xcalc
# comes in x11-apps). A desktop that has one already gets nothing more; one without gets the first,
# galculator: it needs a few GTK libraries, where gnome-calculator brings hundreds of packages
# (help browser, media framework) to a machine without GNOME.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "galculator | gnome-calculator | kcalc | mate-calc | qalculate-gtk | speedcrunch | x11-apps")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
