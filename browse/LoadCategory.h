#pragma once

class MainState;
class Ports;

// Loads the current category into the item list with the check marks of its records. A missing
// file changes nothing; errors are reported and leave what was loaded up to them.
void loadCategory(MainState &state, Ports &ports);
