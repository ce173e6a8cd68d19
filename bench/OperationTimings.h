#pragma once

#include <QString>

// Times every command on the category file of startDir against its floor, median of runs after a
// warm-up, and prints one result line per operation. Command and floor runs alternate so that a
// busy moment of the machine falls on both alike. Ends the program when a command fails.
void timeOperations(const QString &startDir, const QString &category, int items, int runs);
