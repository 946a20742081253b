# Installs the build into a scratch prefix and checks that a desktop finds the program there.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

if(NOT EXISTS "${PREFIX}/bin/radialview" OR IS_DIRECTORY "${PREFIX}/bin/radialview")
    message(FATAL_ERROR "bin/radialview is missing")
endif()

set(desktop "${PREFIX}/share/applications/radialview.desktop")
file(STRINGS "${desktop}" entries)
foreach(expected "Type=Application" "Exec=radialview" "Icon=radialview")
    if(NOT expected IN_LIST entries)
        message(FATAL_ERROR "${desktop} lacks ${expected}")
    endif()
endforeach()

# The icon lies in the hicolor theme at the size its directory names.
set(icon "${PREFIX}/share/icons/hicolor/256x256/apps/radialview.png")
file(READ "${icon}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "0000010000000100")
    message(FATAL_ERROR "${icon} is not a 256 x 256 PNG (${header})")
endif()
