#!MC 750
# A surface in 3D, flooded by a value, with its mesh and the contour
# legend, turned.
$!READDATASET '"surface.dat"'
$!FRAMEMODE = THREED
$!FIELDLAYERS SHOWCONTOUR = YES
$!GLOBALCONTOUR VAR = 4
$!FIELD [1] CONTOUR {CONTOURTYPE = FLOOD}
$!GLOBALCONTOUR LEGEND {SHOW = YES}
$!ROTATE Z ANGLE = 20
