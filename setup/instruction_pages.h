#pragma once
// The help texts of the instructions menu: sequences of pages, a page being its lines.
#include <span>
#include <string_view>

using InstructionPage = std::span<const std::string_view>;
using PageSequence = std::span<const InstructionPage>;

extern const PageSequence kRulesPages;      // "Zasady gry"
extern const PageSequence kAboutPages;      // "O programie"
extern const PageSequence kHowToPlayPages;  // "Nauka gry"
