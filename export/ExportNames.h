#pragma once

class MainState;
class Ports;

// Writes the names the item list shows, in its order, to a text file the person chooses.
void exportItemNames(MainState &state, Ports &ports);
