// The project file (*.pvx): the stream of the document's values, beginning
// with the version. Written as version 152; read in every version, the
// version deciding which fields are present. Used by CPluvexDoc::Serialize.
#pragma once

#include "app/document/ProjectState.h"

#include "platform/archive/Archive.h"

#include <stdexcept>
#include <string>

constexpr int32_t ProjectFileVersion = 152;

// A project file whose content cannot be a project (a negative count, an
// index outside its table). Files that end early raise the archive's
// end-of-file exception instead.
class ProjectFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads a project into Project, which the caller has emptied. Returns the
// version read. A file without a grid stops after its header with
// m_gridSpecified 0. Throws ProjectFileError or archive::ArchiveException
// on a bad or short file, leaving Project half filled.
int32_t readProjectFile(archive::Archive &Ar, ProjectState &Project);

// Writes the project in the current version. The project must have a grid
// (m_gridSpecified non-zero). Sets m_needRepaint3 from m_needRepaint first.
// Throws ProjectFileError, naming the part of the project that holds it,
// at a double or float that is not a finite number (which the reader
// refuses), having written the values before it.
void writeProjectFile(archive::Archive &Ar, ProjectState &Project);

// Why the project (with a grid) cannot be written: the message naming a
// value that is not a finite number, as writeProjectFile refuses it; an
// empty text when it can be. Walks the writer with what it writes thrown
// away, so that a save refuses before any file is touched.
std::string projectWriteRefusal(ProjectState &Project);
