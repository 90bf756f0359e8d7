// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target shares: a check that stops the run when a property fails (libFuzzer
// then keeps the input that broke it), and a small deterministic generator seeded from the
// input, for choices that must follow the input but need not be spelled out in it.

#include <QByteArrayView>
#include <QHashFunctions>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__,        \
                         #condition);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// splitmix64: every input gives the same sequence on every run and machine.
class FuzzRandom
{
public:
    explicit FuzzRandom(QByteArrayView input, quint64 salt = 0)
        : m_state(qHash(input, 0x6b697465u) ^ salt)
    {
    }

    quint64 next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // From 0 to bound - 1; bound > 0.
    qsizetype below(qsizetype bound) { return qsizetype(next() % quint64(bound)); }

private:
    quint64 m_state;
};
