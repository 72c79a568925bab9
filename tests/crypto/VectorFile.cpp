#include "VectorFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "crypto/Hex.h"

namespace vaultrix::test {
namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string hexBytes(const std::string& hex, const std::string& where) {
    std::string clean;
    for (char c : hex)
        if (c != ' ') clean.push_back(c);
    if (clean.size() % 2 != 0 ||
        clean.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw std::runtime_error(where + ": not a hex value");
    return vaultrix::crypto::HexDecode(clean);
}

}  // namespace

std::map<std::string, VectorCipher>& vectorCiphers() {
    static std::map<std::string, VectorCipher> registry;
    return registry;
}

std::vector<Vector> loadVectorFiles(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".vec") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<Vector> vectors;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line, cipher;
        Vector current;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            line = trim(line);
            if (line.empty() || line[0] == '#') continue;
            const std::string where = path.filename().string() + ":" + std::to_string(number);
            if (line.front() == '[' && line.back() == ']') {
                cipher = line.substr(1, line.size() - 2);
                continue;
            }
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                throw std::runtime_error(where + ": expected name = value");
            const std::string name = trim(line.substr(0, eq));
            const std::string value = trim(line.substr(eq + 1));
            if (name == "Key") {
                current = Vector{};
                current.file = path.filename().string();
                current.line = number;
                current.cipher = cipher;
                current.key = hexBytes(value, where);
            } else if (name == "In") {
                current.in = hexBytes(value, where);
            } else if (name == "Offset") {
                current.offset = std::stoul(value);
            } else if (name == "Out") {
                current.out = hexBytes(value, where);
                vectors.push_back(current);
                current.in.clear();
                current.offset = 0;
            } else {
                throw std::runtime_error(where + ": unknown name " + name);
            }
        }
    }
    return vectors;
}

}  // namespace vaultrix::test
