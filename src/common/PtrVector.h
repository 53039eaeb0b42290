// Helpers for lists that own the objects they point to.
#pragma once
#include <vector>

struct PtrVector_t {
    // Deletes every object in order, then leaves the list empty with its storage freed.
    template <class T> static void DeleteAll(std::vector<T*>& list)
    {
        for (T* object : list) delete object;
        std::vector<T*>().swap(list);
    }
};
