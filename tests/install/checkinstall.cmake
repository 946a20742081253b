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

set(desktop "${PREFIX}/share/applications/${APP_ID}.desktop")
file(STRINGS "${desktop}" entries)
foreach(expected "Type=Application" "Exec=radialview" "Icon=radialview")
    if(NOT expected IN_LIST entries)
        message(FATAL_ERROR "${desktop} lacks ${expected}")
    endif()
endforeach()

# The icon lies in the hicolor theme at each size, each PNG as large as its directory names.
foreach(size IN ITEMS 48 64 128 256)
    set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/radialview.png")
    if(NOT EXISTS "${icon}")
        message(FATAL_ERROR "${icon} is missing")
    endif()
    file(READ "${icon}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    # The IHDR chunk holds width and height as big-endian 32-bit numbers.
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR
       NOT height EQUAL size)
        message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG (${header})")
    endif()
endforeach()
