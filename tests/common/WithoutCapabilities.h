// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

// The superuser opens any file, reads any directory and opens a terminal another program holds
// exclusively. For the length of a test this thread gives up the named capabilities (they are
// per thread: CAP_DAC_OVERRIDE, CAP_SYS_ADMIN...) and takes them back afterwards, so that such
// refusals can be met for real. Nothing to give up for another user.
class WithoutCapabilities
{
public:
    explicit WithoutCapabilities(std::initializer_list<int> capabilities)
    {
        if (::geteuid() != 0)
            return;
        m_ok = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        for (int capability : capabilities)
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        m_ok = m_ok && ::syscall(SYS_capset, &m_header, reduced) == 0;
        m_dropped = m_ok;
    }
    ~WithoutCapabilities()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutCapabilities(const WithoutCapabilities &) = delete;
    WithoutCapabilities &operator=(const WithoutCapabilities &) = delete;

    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = true;
    bool m_dropped = false;
};
