#pragma once

#include "app/U1.h"
#include "controls/FlatDialog.h"

// The program's eight windows, created in this order at start and kept until it ends. The main
// window comes first; each dialog is the parent-owned child of it, so it is centred on it. Creating
// them also connects every button, menu entry and list of the main window to its command.
class Forms
{
public:
    Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    TForm1 Form1;
    FlatDialog Form2{&Form1, QStringLiteral("Dodaj kategorię"), {237, 105}};
    FlatDialog Form3{&Form1, QStringLiteral("Dodaj nową pozycję"), {329, 305}};
    FlatDialog Form4{&Form1, QStringLiteral("Zmień wpis"), {328, 305}};
    FlatDialog Form5{&Form1, QStringLiteral("Proszę czekać"), {140, 41}, FlatDialog::Frame::WithoutTitleBar};
    FlatDialog Form6{&Form1, QStringLiteral("Zapisz kategorie"), {250, 361}};
    FlatDialog Form7{&Form1, QStringLiteral("Zmień nazwę kategorii"), {238, 105}};
    FlatDialog Form8{&Form1, QStringLiteral("Importuj kategorie"), {230, 113}};

private:
    void connectBrowsing();
    void connectSearch();
    void connectCommands();
};
