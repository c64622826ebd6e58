#include "CVaDRamAlloc.h"

CVaDRamAlloc::CVaDRamAlloc() {
    m_poolSize = kPoolSize;
    m_poolBase = kPoolBase;
}

CVaDRamAlloc* CVaDRamAlloc::GetInstance() {
    static CVaDRamAlloc* instance = nullptr;
    if (!instance) instance = new (std::nothrow) CVaDRamAlloc();
    return instance;
}
