// The device that measures and lays text out in points: one unit per point,
// so a font of 11 points is 11 units high whatever the screen. Views draw in
// points and scale with the painter.
#pragma once

class QImage;

const QImage &VLPointPaintDevice();
