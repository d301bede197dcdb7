#!MC 750
# A unit cube in 3D, fitted: the axis box with its grid lines and labels.
$!READDATASET '"cube.dat"'
$!FRAMEMODE = THREED
$!VIEW FIT
