/*
 * Stores a command key as the run code, which applyTickRules acts on later; of several commands in
 * one pump the last wins.
 */
#include "controls/keycharacters.h"
#include "engine/runtime.h"
#include "engine/viewer.h"

void Viewer::onKeyPress(char16_t character)
{
    // endProgram throws, so Esc never reaches the switch.
    if (character == escapeCharacter) {
        runTime.endProgram();
    }
    switch (character) {
    case u'-':
        runCode = RunCode::Reverse;
        break;
    case u'+':
        runCode = RunCode::Forward;
        break;
    case u'/':
        runCode = RunCode::StopBack;
        break;
    case u'*':
        runCode = RunCode::StopForward;
        break;
    default:
        break;
    }
}
