#include "app/AppModules.h"
#include "app/FrachtomatTT.h"
#include "Automation/ComServer.h"
#include "Ui/PmApplication.h"

int main(int argc, char **argv)
{
    TPmApplication application(argc, argv);
    TPmStartUp startUp;
    ProgramModulyDodaj(startUp);
    startUp.Initialize();
    ComServer().Initialize(QCoreApplication::arguments());
    return ProgramUruchom();
}
