# In the builds that run the tests (the package builds without, so that a source of the program that
# misses an include still fails there): the headers that most sources include, each set parsed once
# for all the targets that take it instead of once a source, which took most of each compile.
# GoogleTest's for the logic tests; Qt Core's and Gui's for the rooms of the window layer and the Qt
# test programs. Left out: Qt Test's own headers, which read the source and build folders that Qt
# gives each program, as a precompiled header is taken only where what it read is defined alike; and
# Qt Widgets', with which qApp would name a QApplication in programs that have none. A header that
# would not be taken fails the build instead of slowing it.
find_package(GTest REQUIRED)

file(CONFIGURE OUTPUT precompiled.cpp CONTENT "// Only the precompiled headers compile here.\n")
# $1 the set's name, $2 the options of the targets that take it (a header is taken only where it
# was compiled alike; radialview_test_options are the tests', in tests/CMakeLists.txt), $3 the
# library whose headers it holds, then the headers.
function(radialview_header_set name options library)
    add_library(radialview_${name}_headers OBJECT ${CMAKE_CURRENT_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(radialview_${name}_headers PRIVATE ${library} ${options})
    target_precompile_headers(radialview_${name}_headers PRIVATE ${ARGN})
    set_target_properties(radialview_${name}_headers PROPERTIES AUTOMOC OFF)
endfunction()

radialview_header_set(gtest radialview_test_options GTest::gtest <gtest/gtest.h>)
# The definitions that every target of Qt has (Qt Core's alone, with Gui's headers reached by
# their folder), and no others: one defined here and not in a target would keep the headers out.
# One set for the program's rooms and one for the tests, for their different flags.
set(radialview_qt_header_files
    <QtCore/QAbstractItemModel> <QtCore/QBitArray> <QtCore/QCborArray> <QtCore/QCborMap>
    <QtCore/QDebug> <QtCore/QElapsedTimer> <QtCore/QFile> <QtCore/QMetaEnum> <QtCore/QProcess>
    <QtCore/QRegularExpression> <QtCore/QStringList> <QtCore/QTemporaryDir> <QtCore/QThread>
    <QtGui/QGuiApplication> <QtGui/QImage> <QtGui/QPixmap> <QtGui/QVector4D> <QtGui/QWindow>
)
radialview_header_set(qt radialview_options Qt6::Core ${radialview_qt_header_files})
radialview_header_set(qt_test radialview_test_options Qt6::Core ${radialview_qt_header_files})

# $1 the target, $2 the set of headers it takes: gtest (test programs without Qt), qt (the
# program's rooms and what the benchmark shares with the tests) or qt_test.
function(radialview_precompiled target headers)
    target_precompile_headers(${target} REUSE_FROM radialview_${headers}_headers)
    target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# A test program or library of Qt: Qt's headers built as the tests are. Its moc file is empty, as
# the tests include theirs in their sources, and compiles faster without the headers, which take
# most of a second to load.
function(radialview_test_precompiled target)
    radialview_precompiled(${target} qt_test)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
