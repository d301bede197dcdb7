/* zynio: writes the visualization engine's binary data files from outside
 * programs. Four calls, every argument passed by address: zynini starts a
 * file, zynzne begins a zone, zyndat appends values to it, zynend finishes
 * the file. Each returns 0 on success and -1 on failure. The bytes are those
 * of the engine's own add-on data-file writer, built from the same code. */
#ifndef ZYNIO_H
#define ZYNIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* Starts fileName with a title and variable names (separated by commas when
 * the text holds one, else by blanks). The zone data is collected in a
 * scratch file in scratchDirectory (NULL: the current directory). *debug is
 * accepted and has no effect. Non-zero *isDouble stores values as double,
 * else as float. */
int zynini(const char *title, const char *variables, const char *fileName,
           const char *scratchDirectory, int *debug, int *isDouble);

/* Begins a zone of iMax x jMax x kMax points; packing is "BLOCK", "POINT",
 * "FEBLOCK" or "FEPOINT" (finite-element zones: iMax nodes, jMax elements,
 * kMax the element type 0 triangle, 1 quadrilateral, 2 tetrahedron,
 * 3 brick). shareList is NULL, or 1-based numbers of variables whose values
 * are those of the zone before, ended by 0. */
int zynzne(const char *zoneTitle, int *iMax, int *jMax, int *kMax, const char *packing,
           int *shareList);

/* Appends *count values, double when *isDouble is 1, else float. */
int zyndat(int *count, const void *values, int *isDouble);

/* Finishes the current file; only a complete file replaces fileName. */
int zynend(void);

#ifdef __cplusplus
}
#endif

#endif
