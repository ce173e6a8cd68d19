#pragma once

#include <functional>
#include <QString>
#include <QVariantMap>

// Who the child runs as. Root passes every permission check, so a root test process hands the
// child to the user nobody to meet the refusals a person meets.
enum class ChildUser { Same, Unprivileged };

// What a forked child returned, or why it returned nothing.
struct ChildReport {
    QVariantMap values;
    QString failure;
};

// Runs body in a forked child and hands back the values it returned. The child never returns into
// the test: it ends with _exit, so the parent's temporary directories outlive it.
ChildReport runInChild(ChildUser user, const std::function<QVariantMap()> &body);

// Lets the child of runInChild reach and own everything below path.
void handOverToChild(const QString &path);

// AddressSanitizer reserves more address space than any limit leaves.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeLimited = false;
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

// In a child of runInChild: leaves it headroom bytes of address space beyond what it uses, so that
// an allocation larger than that fails as when memory runs out.
void limitAddressSpace(qint64 headroom);
