#pragma once

#include <QString>

class Ports;

// The open-file filter of the import, in the form the file dialog takes.
QString importFilter();

// Asks for the file to import until the person picks an existing file or gives up. Returns the
// file, or an empty text when the import dialog is to close as soon as it appears.
QString chooseImportSource(Ports &ports);
