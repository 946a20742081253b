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
add_library(radialview_gtest_headers OBJECT ${CMAKE_CURRENT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(radialview_gtest_headers PRIVATE GTest::gtest radialview_options)
target_precompile_headers(radialview_gtest_headers PRIVATE <gtest/gtest.h>)
# The definitions that every target of Qt has (Qt Core's alone, with Gui's headers reached by
# their folder), and no others: one defined here and not in a target would keep the headers out.
add_library(radialview_qt_headers OBJECT ${CMAKE_CURRENT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(radialview_qt_headers PRIVATE Qt6::Core radialview_options)
target_precompile_headers(radialview_qt_headers PRIVATE
    <QtCore/QAbstractItemModel> <QtCore/QBitArray> <QtCore/QCborArray> <QtCore/QCborMap>
    <QtCore/QDebug> <QtCore/QElapsedTimer> <QtCore/QFile> <QtCore/QMetaEnum> <QtCore/QProcess>
    <QtCore/QRegularExpression> <QtCore/QStringList> <QtCore/QTemporaryDir> <QtCore/QThread>
    <QtGui/QGuiApplication> <QtGui/QImage> <QtGui/QPixmap> <QtGui/QVector4D> <QtGui/QWindow>
)
set_target_properties(radialview_gtest_headers radialview_qt_headers PROPERTIES AUTOMOC OFF)

# $1 the target, $2 the set of headers it takes: gtest or qt.
function(radialview_precompiled target headers)
    target_precompile_headers(${target} REUSE_FROM radialview_${headers}_headers)
    target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# The same for a test program: its moc file is empty, as the tests include theirs in their
# sources, and compiles faster without the headers, which take most of a second to load.
function(radialview_test_precompiled target headers)
    radialview_precompiled(${target} ${headers})
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
