#pragma once

#include "core/MainState.h"

// Empties the edit buffer when an item command ends, however it ends.
class EditBufferRelease
{
public:
    explicit EditBufferRelease(MainState &state) : m_state(state) {}
    ~EditBufferRelease() { m_state.releaseEditBuffer(); }
    EditBufferRelease(const EditBufferRelease &) = delete;
    EditBufferRelease &operator=(const EditBufferRelease &) = delete;

private:
    MainState &m_state;
};
