#pragma once

#include <functional>
#include <set>

class Company;

// The programs of the stock menu that open a screen.
std::set<int> MenuProgramsWithScreens();

// Hands visit each program of `unseen` that the menu offers, first under the company's settings and then
// under those that the demo's exclude (the other count system, the detailed price lists, the other
// foreign-currency books) with projects switched on. Visit takes what it saw out of `unseen`.
void VisitMenuPrograms(Company& company, std::set<int>& unseen,
                       const std::function<void(int program)>& visit);
