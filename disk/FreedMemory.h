#pragma once

// Hands the memory a command let go of back to the system. The allocator keeps freed blocks in the
// middle of its heap resident for later use, so after a command that held a file's worth of memory
// the program would go on holding it.
void returnFreedMemory();
