#pragma once

#include <QString>

// Makes the folder a program folder as the build installs it: the shipped
// editions' folders and remark styles (linked, read only) and copies of the
// sample distance and goods databases, made from the project's SQL.
void ProgramZBazamiPrzygotuj(const QString &AFolder);
