#!MC 750
# A finite-element zone of triangles: its mesh, flooded contours and
# labelled contour lines.
$!READDATASET '"triangles.dat"'
$!FRAMEMODE = TWOD
$!FIELDLAYERS SHOWCONTOUR = YES
$!GLOBALCONTOUR VAR = 3
$!FIELD [1] CONTOUR {CONTOURTYPE = BOTHLINESANDFLOOD}
$!FIELD [1] MESH {COLOR = PURPLE}
$!GLOBALCONTOUR LABELS {SHOW = YES}
$!VIEW FIT
