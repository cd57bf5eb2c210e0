#include "export_list.h"

#include <algorithm>
#include <fstream>
#include <sstream>

bool TExportList::Load(const std::wstring& path) {
    Names.clear();
    Own.clear();
    std::ifstream file(std::string(path.begin(), path.end()));
    if (!file) {
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name, mark, extra;
        if (!(words >> name)) {
            continue;
        }
        if ((words >> mark && mark != "own") || words >> extra) {
            return false;
        }
        Names.push_back(name);
        if (mark == "own") {
            Own.insert(name);
        }
    }
    std::sort(Names.begin(), Names.end());
    return !Names.empty();
}

unsigned TExportList::PlaceOf(const std::string& name) const {
    const auto it = std::lower_bound(Names.begin(), Names.end(), name);
    return it != Names.end() && *it == name ? static_cast<unsigned>(it - Names.begin() + 1) : 0;
}
