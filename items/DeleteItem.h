#pragma once

class MainState;
class Ports;

// Removes the current item's record from its category file and its entry from the list, after the
// person confirms.
void deleteItem(MainState &state, Ports &ports);
