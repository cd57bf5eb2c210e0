// drvconf.exe: the configurator's entry point.
#include "app/my_app.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return RunConfigurator();
}
