// The program itself, run as the installed one is, ending once its main
// window has been painted for the first time.
#include "app/program.h"
#include "firstpaint.h"

#include <QWidget>

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv, [](QWidget* window) { firstpaint::QuitAfterFirstPaint(window); });
}
