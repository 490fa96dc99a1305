# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The tests cross-built for Windows and run under Wine (packaging/windows/).
# Debian ships GoogleTest as source (package googletest); it is built here
# with the same compiler and runtime as the tests.
set(TAMSEL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${TAMSEL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# RapidCheck for the model test, when build.sh has fetched its source.
set(TAMSEL_RAPIDCHECK_SOURCE "" CACHE PATH "RapidCheck's source (empty: no model test)")
if(TAMSEL_RAPIDCHECK_SOURCE)
    add_subdirectory(${TAMSEL_RAPIDCHECK_SOURCE} ${CMAKE_BINARY_DIR}/rapidcheck EXCLUDE_FROM_ALL)
endif()

# The window tests run on the offscreen platform, whose plugin a static Qt
# links only into the programs that import it; every test program here gets
# it, as every Linux test finds it installed.
function(tamsel_windows_test_plugins)
    get_property(folders DIRECTORY PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "EXECUTABLE")
                qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
            endif()
        endforeach()
    endforeach()
endfunction()
