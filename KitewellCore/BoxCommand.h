// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// How much harm a command (or a LAN action) can do; the confirmation grows with it.
enum class Risk
{
    read,
    change,
    destructive
};

QString rawValue(Risk risk);
std::optional<Risk> riskFromRaw(const QString &raw);
const QList<Risk> &allRisks();

inline size_t qHash(Risk risk, size_t seed = 0) noexcept
{
    return qHash(static_cast<int>(risk), seed);
}

// The group a command belongs to; each group is shown on one page. The raw value builds the
// keys "section.<raw>.title" and "section.<raw>.intro".
enum class CmdSection
{
    diagnostics,
    wifi,
    inverter,
    charger,
    battery,
    network,
    cleanup
};

QString rawValue(CmdSection section);
std::optional<CmdSection> cmdSectionFromRaw(const QString &raw);
const QList<CmdSection> &allCmdSections();

inline size_t qHash(CmdSection section, size_t seed = 0) noexcept
{
    return qHash(static_cast<int>(section), seed);
}

// What a parameter value may be: a tag plus the payload of that tag. Build kinds with the
// factory functions so that payloads of other tags stay at their defaults and equality means
// "same case, equal payload".
struct ParamKind
{
    // The cases "int", "choice", "text", "ipv4", "ipPort", "mac" (rawValue gives these texts;
    // "int" is a C++ keyword, hence `integer`).
    enum class Case
    {
        integer,
        choice,
        text,
        ipv4,
        ipPort,
        mac
    };

    Case kind = Case::text;
    qint64 lower = 0;         // integer: inclusive lower bound
    qint64 upper = 0;         // integer: inclusive upper bound
    QStringList choices = {}; // choice: the allowed texts, in the order they are offered

    static ParamKind integer(qint64 lower, qint64 upper)
    {
        return {.kind = Case::integer, .lower = lower, .upper = upper};
    }
    static ParamKind choice(const QStringList &choices)
    {
        return {.kind = Case::choice, .choices = choices};
    }
    static ParamKind text() { return {.kind = Case::text}; }
    static ParamKind ipv4() { return {.kind = Case::ipv4}; }
    static ParamKind ipPort() { return {.kind = Case::ipPort}; }
    static ParamKind mac() { return {.kind = Case::mac}; }

    bool operator==(const ParamKind &) const = default;
};

QString rawValue(ParamKind::Case kind);

// One parameter of a command.
struct Param
{
    QString name;     // the template holds it as "{" + name + "}"
    QString labelKey; // label of the input field; also names the parameter in errors
    ParamKind kind;
    bool optional = false; // an empty value is allowed and removes " {name}" from the line
    QString placeholder;   // example value shown in the empty field; may be empty

    bool operator==(const Param &) const = default;
};

// Why no line was produced: a message key and, when the fault is tied to one parameter, its
// label key.
struct CommandError
{
    QString key;
    std::optional<QString> param;

    bool operator==(const CommandError &) const = default;
};

// Either a finished console line (without line ending) or the reason there is none.
struct RenderResult
{
    std::optional<QString> line;
    std::optional<CommandError> error;

    static RenderResult success(const QString &line) { return {line, std::nullopt}; }
    static RenderResult failure(const CommandError &error) { return {std::nullopt, error}; }
    bool ok() const { return line.has_value(); }

    bool operator==(const RenderResult &) const = default;
};

// One catalogue entry. The console line is built from `lineTemplate` (the template text; the
// word "template" is reserved in C++) by substituting the typed values.
struct BoxCommand
{
    QString id; // unique, lower case words joined by "_"
    CmdSection section = CmdSection::diagnostics;
    QString lineTemplate; // with "{" + name + "}" for each parameter
    QList<Param> params;  // in the order they are shown and validated
    Risk risk = Risk::read;
    double wait = 2; // seconds the card waits for the box's answer after sending

    // The box reads at most 639 bytes of one console line.
    static constexpr qsizetype maxLineBytes = 639;

    QString titleKey() const { return QStringLiteral("cmd.") + id + QStringLiteral(".title"); }
    QString detailKey() const { return QStringLiteral("cmd.") + id + QStringLiteral(".detail"); }

    // Validates the typed values (parameter name -> text, a missing name counts as empty) in
    // `params` order and substitutes them; the first fault ends it.
    RenderResult render(const QMap<QString, QString> &values) const;

    // Checks one trimmed, non-empty value against a kind; the error key or absent.
    static std::optional<QString> validate(const QString &value, const ParamKind &kind);

    // Trims spaces, tabs and the other Unicode space separators at both ends, never line breaks.
    static QString trimmed(const QString &value);

    bool operator==(const BoxCommand &) const = default;
};
