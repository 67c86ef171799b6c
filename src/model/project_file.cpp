/*
 * Turns ProjectData into TOML project text and back. Writing builds one table per page, stores
 * grid and well-list paths below the project directory as relative paths, and turns unit
 * selections and model-state codes into their names. Reading first checks that some line names the
 * format key, then parses the TOML and checks the format version. It then reads every table
 * through TableReader; the first problem is thrown as a ReadProblem and becomes a single "file:
 * line N: problem" message. Finally relative paths are resolved against the project directory;
 * pathLists names the lists that both this resolution and referencedFiles go through.
 */
#include "model/project_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <utility>

namespace veldra {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFormatKey = "veldra_project_format";
// Constants are told apart from paths by this prefix alone, so such entries are never made
// relative on writing or resolved on reading.
constexpr std::string_view kConstantPrefix = "CONSTANT ";

// A code of the model state and the name the project file gives it.
struct NamedCode {
    const char* code;
    const char* name;
};

// The model state holds the codes and the file holds the names, so writing maps each code to its
// name and reading maps the name back to its code.
const std::vector<NamedCode> kAveragingNames = {
    {"0", "harmonic mean"}, {"1", "logarithmic mean"}, {"2", "arithmetic and logarithmic mean"}};
const std::vector<NamedCode> kVerticalModeNames = {{"0", "vertical values"},
                                                   {"1", "ratio horizontal to vertical"}};

// The lists of a project whose entries are grid or well-list paths (or constants).
template <class Project> auto pathLists(Project& project) {
    // As a template, this gives const pointers for a const ProjectData (referencedFiles) and
    // mutable ones otherwise (resolvePaths). The nine lists are in page order, which is the order
    // referencedFiles returns.
    return std::array{&project.surfaces,         &project.horConduct, &project.vertConduct,
                      &project.specStorage,      &project.specYield,  &project.boundaryGrids,
                      &project.initialHeadGrids, &project.recharge,   &project.wellLists};
}

// ---- Writing ----

// A path below the project directory becomes relative to it; anything else stays as it is.
std::string storedPath(const std::string& entry, const fs::path& projectDirectory) {
    const fs::path path(entry);
    // Empty entries and relative paths are written as they are; a relative one is resolved against
    // the project directory only when the file is read back.
    if (entry.empty() || !path.is_absolute()) {
        return entry;
    }
    const fs::path relative =
        path.lexically_normal().lexically_relative(projectDirectory.lexically_normal());
    // With project directory "/p", "/p/grids/k.asc" becomes "grids/k.asc", while "/q/k.asc" gives
    // "../q/k.asc" and so stays absolute. An empty result means no relative path could be formed.
    if (relative.empty() || *relative.begin() == "..") {
        return entry;
    }
    return relative.generic_string();
}

std::string storedEntry(const std::string& entry, const fs::path& projectDirectory) {
    return isConstantEntry(entry) ? entry : storedPath(entry, projectDirectory);
}

toml::array pathArray(const std::vector<std::string>& entries, const fs::path& projectDirectory) {
    toml::array array;
    for (const std::string& entry : entries) {
        array.push_back(storedEntry(entry, projectDirectory));
    }
    return array;
}

toml::array textArray(const std::vector<std::string>& entries) {
    toml::array array;
    for (const std::string& entry : entries) {
        array.push_back(entry);
    }
    return array;
}

std::string selectionName(int selection, const std::vector<std::string>& names) {
    // A selection of -1, or one beyond the names, is written as "", which TableReader::selection
    // reads back as -1.
    return selection >= 0 && static_cast<std::size_t>(selection) < names.size()
               ? names[static_cast<std::size_t>(selection)]
               : std::string();
}

std::string codeName(const std::string& code, const std::vector<NamedCode>& names) {
    for (const NamedCode& named : names) {
        if (code == named.code) {
            return named.name;
        }
    }
    // An empty or unknown code is written as "", which TableReader::code reads back as "".
    return std::string();
}

// ---- Reading ----

// A problem found while reading, with the line it concerns.
struct ReadProblem {
    // The line of the offending node, or the file's line count when a whole table is missing and
    // there is no node.
    std::int64_t line;
    std::string text;
};

std::int64_t lineOf(const toml::node& node) {
    return static_cast<std::int64_t>(node.source().begin.line);
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads the keys of one table, naming the table and the line in every problem.
class TableReader {
public:
    // Keeps a reference to the table, so the parsed root must outlive the reader; parseProjectFile
    // holds root while readProject uses its readers.
    TableReader(const toml::table& table, std::string name)
        : table_(table), name_(std::move(name)) {}

    std::vector<std::string> texts(std::string_view key) const {
        // node throws when the key is missing, and each getter throws on a wrong type instead of
        // returning a default, so readProject stops at the first problem.
        const toml::node& value = node(key);
        const toml::array* array = value.as_array();
        if (array == nullptr) {
            throw ReadProblem{lineOf(value), inQuotes(key) + " must be a list of texts"};
        }
        std::vector<std::string> entries;
        // Each element is checked on its own, so the message gives the line of the offending entry
        // rather than that of the list.
        for (const toml::node& element : *array) {
            const auto* entry = element.as_string();
            if (entry == nullptr) {
                throw ReadProblem{lineOf(element),
                                  "every entry of " + inQuotes(key) + " must be a text in quotes"};
            }
            entries.push_back(entry->get());
        }
        return entries;
    }

    std::string text(std::string_view key) const {
        const toml::node& value = node(key);
        const auto* entry = value.as_string();
        if (entry == nullptr) {
            throw ReadProblem{lineOf(value), inQuotes(key) + " must be a text in quotes"};
        }
        return entry->get();
    }

    bool flag(std::string_view key) const {
        const toml::node& value = node(key);
        const auto* entry = value.as_boolean();
        if (entry == nullptr) {
            throw ReadProblem{lineOf(value), inQuotes(key) + " must be true or false"};
        }
        return entry->get();
    }

    // The position of the named item in `names`; -1 for an empty text (nothing chosen).
    int selection(std::string_view key, const std::vector<std::string>& names) const {
        const std::string name = text(key);
        if (name.empty()) {
            return -1;
        }
        // Names must match exactly, character for character. The position found is the selection:
        // in lengthUnitNames, "meters" gives 2.
        const auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end()) {
            throw ReadProblem{lineOf(node(key)), unknownChoice(key, name, names)};
        }
        return static_cast<int>(found - names.begin());
    }

    std::string code(std::string_view key, const std::vector<NamedCode>& names) const {
        const std::string name = text(key);
        if (name.empty()) {
            return name;
        }
        // known collects the names passed so far; it is used only after the loop ran through
        // without a match, when it holds every name.
        std::vector<std::string> known;
        for (const NamedCode& named : names) {
            if (name == named.name) {
                return named.code;
            }
            known.emplace_back(named.name);
        }
        throw ReadProblem{lineOf(node(key)), unknownChoice(key, name, known)};
    }

private:
    const toml::node& node(std::string_view key) const {
        const toml::node* value = table_.get(key);
        if (value == nullptr) {
            // A missing key has no node of its own, so the line of the table is given instead.
            throw ReadProblem{lineOf(table_), "[" + name_ + "] has no key " + inQuotes(key)};
        }
        return *value;
    }

    static std::string unknownChoice(std::string_view key, const std::string& name,
                                     const std::vector<std::string>& names) {
        std::string known;
        for (const std::string& item : names) {
            // For key "time_unit" and name "weeks", the message reads: "time_unit" is "weeks";
            // expected one of "undefined", "seconds", … "years" or "" for none.
            known += (known.empty() ? "" : ", ") + inQuotes(item);
        }
        return inQuotes(key) + " is " + inQuotes(name) + "; expected one of " + known +
               " or \"\" for none";
    }

    const toml::table& table_;
    std::string name_;
};

TableReader section(const toml::table& root, const std::string& name, std::int64_t lastLine) {
    const toml::node* node = root.get(name);
    if (node == nullptr) {
        // A missing table has no line, so the caller passes the file's last line.
        throw ReadProblem{lastLine, "the file ends without a [" + name + "] table"};
    }
    const toml::table* table = node->as_table();
    if (table == nullptr) {
        throw ReadProblem{lineOf(*node), inQuotes(name) + " must be a table [" + name + "]"};
    }
    return TableReader(*table, name);
}

// Whether some line begins with the format key: what sets a project file apart from any other
// file, also when its TOML is broken.
bool namesTheFormat(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // find_first_not_of gives npos for a line of only blanks; std::min caps the removal at the
        // line's size, so such a line becomes empty.
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        // Only the start of the line is compared, so lines beginning with '#' never match, while
        // "veldra_project_format = 1" does.
        if (line.starts_with(kFormatKey)) {
            return true;
        }
        // On a last line without a newline, end equals the size and start steps past it, which
        // ends the loop.
        start = end + 1;
    }
    return false;
}

std::int64_t lineCount(std::string_view text) {
    // "a\nb" and "a\nb\n" both count as 2 lines and empty text as 0, so an unterminated last line
    // still counts.
    return static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n')) +
           (text.empty() || text.back() == '\n' ? 0 : 1);
}

void checkFormatVersion(const toml::table& root) {
    const toml::node* node = root.get(kFormatKey);
    // node is not checked for null: parseProjectFile makes sure the key exists at the top before
    // calling this.
    const auto* version = node->as_integer();
    if (version == nullptr || version->get() < 1) {
        throw ReadProblem{lineOf(*node), inQuotes(kFormatKey) + " must be a whole number from 1"};
    }
    // With format 1 current, a file saying 2 is refused as newer. 0, a negative number, or a
    // non-integer such as "1" in quotes is refused above.
    if (version->get() > kProjectFormatVersion) {
        throw ReadProblem{lineOf(*node),
                          "the project was saved by a newer VELDRA (project format " +
                              std::to_string(version->get()) + "); this VELDRA reads format " +
                              std::to_string(kProjectFormatVersion) + " and older"};
    }
}

void resolvePaths(std::vector<std::string>& entries, const fs::path& projectDirectory) {
    for (std::string& entry : entries) {
        // Example: "grids/../k.asc" with project directory "/p" becomes "/p/k.asc". Absolute
        // paths, constants and empty entries stay as stored.
        if (!entry.empty() && !isConstantEntry(entry) && fs::path(entry).is_relative()) {
            entry = (projectDirectory / entry).lexically_normal().string();
        }
    }
}

ProjectData readProject(const toml::table& root, std::int64_t lastLine) {
    // Tables and keys are read in this order, so when several are wrong the message names the
    // first one met here.
    ProjectData project;
    const TableReader dis = section(root, "discretization", lastLine);
    project.surfaces = dis.texts("surfaces");
    project.stressPeriods = dis.texts("stress_periods");
    project.lengthUnit = dis.selection("length_unit", lengthUnitNames());
    project.timeUnit = dis.selection("time_unit", timeUnitNames());

    const TableReader parameters = section(root, "parameters", lastLine);
    project.horConduct = parameters.texts("horizontal_conductivity");
    project.vertConduct = parameters.texts("vertical_conductivity");
    project.specStorage = parameters.texts("specific_storage");
    project.specYield = parameters.texts("specific_yield");
    project.layerTypeTokens = parameters.texts("layer_types");
    project.layerAveraging = parameters.code("averaging", kAveragingNames);
    project.verticalKMode = parameters.code("vertical_conductivity_given_as", kVerticalModeNames);

    const TableReader boundary = section(root, "boundary_conditions", lastLine);
    project.boundaryGrids = boundary.texts("boundary_grids");
    project.initialHeadGrids = boundary.texts("initial_head_grids");

    const TableReader recharge = section(root, "recharge_wells", lastLine);
    project.recharge = recharge.texts("recharge");
    project.rechargeUnit = recharge.selection("recharge_unit", rechargeUnitNames());
    project.wellLists = recharge.texts("well_lists");
    project.dischargeUnit = recharge.selection("discharge_unit", dischargeUnitNames());

    const TableReader output = section(root, "output_control", lastLine);
    project.saveAllPeriods = output.flag("save_all_periods");
    project.savedPeriods = output.texts("periods");
    project.saveAllLayers = output.flag("save_all_layers");
    project.savedLayers = output.texts("layers");

    const TableReader solver = section(root, "solver", lastLine);
    // The solver fields stay as the texts typed; nothing here checks that they are numbers.
    project.outerIterations = solver.text("outer_iterations");
    project.innerIterations = solver.text("inner_iterations");
    project.headChangeCriterion = solver.text("head_change_criterion");
    project.residualCriterion = solver.text("residual_criterion");
    return project;
}

} // namespace

const std::vector<std::string>& lengthUnitNames() {
    // Positions in these lists are the selections ProjectData holds, while the file stores the
    // names, so appending a name keeps existing files readable.
    static const std::vector<std::string> names = {"undefined", "feet", "meters", "centimeters"};
    return names;
}

const std::vector<std::string>& timeUnitNames() {
    static const std::vector<std::string> names = {"undefined", "seconds", "minutes",
                                                   "hours",     "days",    "years"};
    return names;
}

const std::vector<std::string>& rechargeUnitNames() {
    static const std::vector<std::string> names = {"mm/a", "cm/d", "mm/d", "m/s", "m/d"};
    return names;
}

const std::vector<std::string>& dischargeUnitNames() {
    static const std::vector<std::string> names = {"m\u00b3/d", "m\u00b3/a", "m\u00b3/s",
                                                   "l/d",       "l/a",       "l/s"};
    return names;
}

bool isConstantEntry(std::string_view entry) {
    // Only the exact upper-case prefix followed by its blank counts, so "constant 5" or a bare
    // "CONSTANT" is treated as a path.
    return entry.starts_with(kConstantPrefix);
}

std::string projectFileText(const ProjectData& project, const fs::path& projectDirectory) {
    const fs::path& directory = projectDirectory;

    toml::table dis;
    // pathArray applies storedEntry, so path lists may be written relative. Stress periods, layer
    // types and the saved periods and layers go through textArray unchanged.
    dis.insert("surfaces", pathArray(project.surfaces, directory));
    dis.insert("stress_periods", textArray(project.stressPeriods));
    dis.insert("length_unit", selectionName(project.lengthUnit, lengthUnitNames()));
    dis.insert("time_unit", selectionName(project.timeUnit, timeUnitNames()));

    toml::table parameters;
    parameters.insert("horizontal_conductivity", pathArray(project.horConduct, directory));
    parameters.insert("vertical_conductivity", pathArray(project.vertConduct, directory));
    parameters.insert("specific_storage", pathArray(project.specStorage, directory));
    parameters.insert("specific_yield", pathArray(project.specYield, directory));
    parameters.insert("layer_types", textArray(project.layerTypeTokens));
    parameters.insert("averaging", codeName(project.layerAveraging, kAveragingNames));
    parameters.insert("vertical_conductivity_given_as",
                      codeName(project.verticalKMode, kVerticalModeNames));

    toml::table boundary;
    boundary.insert("boundary_grids", pathArray(project.boundaryGrids, directory));
    boundary.insert("initial_head_grids", pathArray(project.initialHeadGrids, directory));

    toml::table recharge;
    recharge.insert("recharge", pathArray(project.recharge, directory));
    recharge.insert("recharge_unit", selectionName(project.rechargeUnit, rechargeUnitNames()));
    recharge.insert("well_lists", pathArray(project.wellLists, directory));
    recharge.insert("discharge_unit", selectionName(project.dischargeUnit, dischargeUnitNames()));

    toml::table output;
    // Written as TOML booleans, the only form flag() accepts when reading back.
    output.insert("save_all_periods", project.saveAllPeriods);
    output.insert("periods", textArray(project.savedPeriods));
    output.insert("save_all_layers", project.saveAllLayers);
    output.insert("layers", textArray(project.savedLayers));

    toml::table solver;
    solver.insert("outer_iterations", project.outerIterations);
    solver.insert("inner_iterations", project.innerIterations);
    solver.insert("head_change_criterion", project.headChangeCriterion);
    solver.insert("residual_criterion", project.residualCriterion);

    toml::table root;
    // Written as an integer, the form checkFormatVersion accepts.
    root.insert(kFormatKey, kProjectFormatVersion);
    root.insert("discretization", std::move(dis));
    root.insert("parameters", std::move(parameters));
    root.insert("boundary_conditions", std::move(boundary));
    root.insert("recharge_wells", std::move(recharge));
    root.insert("output_control", std::move(output));
    root.insert("solver", std::move(solver));

    std::ostringstream text;
    // The leading '#' lines are ignored by the TOML parser and do not begin with the format key.
    text << "# VELDRA project: the entries and choices of every page. Paths are relative to\n"
            "# this file's directory unless they begin with '/'.\n"
         << root << '\n';
    return text.str();
}

ProjectFileParse parseProjectFile(std::string_view text, const std::string& fileName,
                                  const fs::path& projectDirectory) {
    ProjectFileParse result;
    // fail stores the message in result and returns a copy, so every error path yields no project
    // and exactly one message.
    const auto fail = [&](std::int64_t line, const std::string& problem) {
        result.error = fileName + ": line " + std::to_string(line) + ": " + problem;
        return result;
    };
    // Checked before parsing so that an unrelated file is reported as not a project file rather
    // than with a TOML syntax error.
    if (!namesTheFormat(text)) {
        result.error =
            fileName + ": not a VELDRA project file (no " + std::string(kFormatKey) + " line)";
        return result;
    }
    toml::table root;
    try {
        // toml::parse throws toml::parse_error on malformed text; the error's source line becomes
        // the line in the message.
        root = toml::parse(text, std::string_view(fileName));
    } catch (const toml::parse_error& error) {
        return fail(static_cast<std::int64_t>(error.source().begin.line),
                    std::string(error.description()));
    }
    // The line test can also be met by the key inside a table; only a top-level key counts here,
    // and checkFormatVersion relies on it being present.
    if (root.get(kFormatKey) == nullptr) {
        result.error = fileName + ": not a VELDRA project file (no " + std::string(kFormatKey) +
                       " key at its top)";
        return result;
    }
    try {
        checkFormatVersion(root);
        ProjectData project = readProject(root, lineCount(text));
        // Paths are resolved only after the whole project was read without a problem; a thrown
        // ReadProblem leaves result.project empty.
        for (std::vector<std::string>* entries : pathLists(project)) {
            resolvePaths(*entries, projectDirectory);
        }
        result.project = std::move(project);
    } catch (const ReadProblem& problem) {
        return fail(problem.line, problem.text);
    }
    return result;
}

std::vector<std::string> referencedFiles(const ProjectData& project) {
    // Empty entries and constants are left out; duplicates are kept once per occurrence, in the
    // order of pathLists.
    std::vector<std::string> files;
    for (const std::vector<std::string>* entries : pathLists(project)) {
        for (const std::string& entry : *entries) {
            if (!entry.empty() && !isConstantEntry(entry)) {
                files.push_back(entry);
            }
        }
    }
    return files;
}

} // namespace veldra
