#!MC 750
# A quarter ring given in polar coordinates (R, THETA), turned into X and Y,
# meshed and flooded.
$!READDATASET '"polar.dat"'
$!FRAMEMODE = TWOD
$!POLARTORECTANGULAR [1]
$!FIELDLAYERS SHOWCONTOUR = YES
$!GLOBALCONTOUR VAR = 3
$!FIELD [1] CONTOUR {CONTOURTYPE = FLOOD}
$!FIELD [1] MESH {COLOR = BLACK}
$!VIEW FIT
