#pragma once

#include "app/U1.h"
#include "browse/U5.h"
#include "categories/U2.h"
#include "categories/U7.h"
#include "categories/U8.h"
#include "export/U6.h"
#include "items/U3.h"
#include "items/U4.h"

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
    TForm2 Form2{&Form1, Form1.state(), Form1.ports()};
    TForm3 Form3{&Form1, Form1.state(), Form1.ports()};
    TForm4 Form4{&Form1, Form1.state(), Form1.ports()};
    TForm5 Form5{&Form1, Form1.state(), Form1.ports()};
    TForm6 Form6{&Form1, Form1.state(), Form1.ports()};
    TForm7 Form7{&Form1, Form1.state(), Form1.ports()};
    TForm8 Form8{&Form1, Form1.state(), Form1.ports()};

private:
    void connectBrowsing();
    void connectSearch();
    void connectCommands();
};
