/*
 * Reads a part's .rels XML into relationships whose targets are resolved to part names in the zip.
 * Also matches relationship types by their last segment and derives the .rels part name for any
 * part. Targets resolve against the directory of the same source part whose RelationshipsPartOf
 * names the .rels being read.
 */
#include "xlsx/package_parts.h"

#include "xlsx/xml_reader.h"

namespace {

// Joins a relative target to the directory of its source part, folding "." and "..".
std::string ResolveTarget(const std::string& source, const std::string& target) {
    std::string path;
    // A leading '/' makes the target package-absolute. Otherwise it joins the source's directory:
    // "worksheets/sheet1.xml" from "xl/workbook.xml" gives "xl/worksheets/sheet1.xml", and
    // "../docProps/app.xml" gives "docProps/app.xml".
    if (!target.empty() && target[0] == '/') {
        path = target.substr(1);
    } else {
        std::size_t slash = source.rfind('/');
        path = (slash == std::string::npos ? std::string() : source.substr(0, slash + 1)) + target;
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    // Using "<=" lets the segment after the last '/' be taken, even when it is empty. A ".." with
    // nothing left to pop is dropped, so a path cannot climb above the package root.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string joined;
    for (const std::string& s : segments)
        joined += (joined.empty() ? "" : "/") + s;
    return joined;
}

} // namespace

bool ReadRelationships(std::string_view text, const std::string& source,
                       std::vector<Relationship>& out, std::string& error) {
    XmlReader xml(text);
    while (xml.Next()) {
        if (xml.node() != XmlReader::Node::StartElement || xml.name() != "Relationship")
            continue;
        const std::string* id = xml.Attribute("Id");
        const std::string* type = xml.Attribute("Type");
        const std::string* target = xml.Attribute("Target");
        const std::string* mode = xml.Attribute("TargetMode");
        // Entries missing Id, Type or Target are skipped, and so are external targets. The rest
        // are appended to whatever `out` already holds.
        if (!id || !type || !target)
            continue;
        if (mode && *mode == "External")
            continue;
        out.push_back({*id, *type, ResolveTarget(source, *target)});
        if (out.size() > 100000) {
            error = "too many relationships";
            return false;
        }
    }
    if (xml.failed()) {
        error = RelationshipsPartOf(source) + ": " + xml.error();
        return false;
    }
    return true;
}

bool IsRelationshipType(const std::string& type, const char* wanted) {
    std::string w(wanted);
    // The tail keeps its '/', so a type matches only on a whole last segment: "/worksheet" does
    // not match a type ending in "xworksheet".
    std::string tail = w.substr(w.rfind('/'));
    return type.size() >= tail.size() &&
           type.compare(type.size() - tail.size(), tail.size(), tail) == 0;
}

std::string RelationshipsPartOf(const std::string& part) {
    std::size_t slash = part.rfind('/');
    // A part at the package root gets "_rels/<name>.rels", so "" for the package itself gives
    // "_rels/.rels".
    if (slash == std::string::npos)
        return "_rels/" + part + ".rels";
    return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}
