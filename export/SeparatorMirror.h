#pragma once

// The right separator of description N and the left separator of description N+1 copy each other's
// text. Separators are numbered as the export dialog's edits: left N is 2N-1, right N is 2N.
// Returns the partner's number, or 0 for a separator without one.
int mirroredSeparator(int edit);
