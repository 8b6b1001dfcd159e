// Synthetic inkjet printers: device RGB drives cyan, magenta and yellow ink
// (c = 1 - R/255 ...) with a dot gain, and the colour is a Yule-Nielsen
// corrected Neugebauer mix of the eight measured overprints. The overprint
// colours are those of typical glossy photo and matte fine-art papers.
#pragma once

#include "PrinterModel.h"

#include <cmath>

namespace cvxtest {

class InkjetModel : public Printer {
public:
    // Lab of paper, C, M, Y, MY (red), CY (green), CM (blue), CMY.
    using Overprints = cmsCIELab[8];

    static const Overprints& Glossy()
    {
        static const Overprints p = {{95.5, 0.5, -3.5}, {56, -36, -52}, {48, 78, -6},
                                     {89, -4, 95},      {48, 70, 50},   {52, -68, 22},
                                     {24, 22, -55},     {4, 1, -1}};
        return p;
    }
    static const Overprints& Matte()
    {
        static const Overprints p = {{94.5, 0.3, 1.5}, {60, -28, -40}, {54, 58, -4},
                                     {88, -3, 75},     {53, 55, 38},   {57, -48, 18},
                                     {36, 14, -38},    {16, 1, 1}};
        return p;
    }

    explicit InkjetModel(const Overprints& overprints)
    {
        for (int x = 0; x < 8; ++x) {
            cmsCIEXYZ xyz;
            cmsLab2XYZ(cmsD50_XYZ(), &xyz, &overprints[x]);
            fRoot[x][0] = std::pow(xyz.X, 1.0 / kYuleNielsen);
            fRoot[x][1] = std::pow(xyz.Y, 1.0 / kYuleNielsen);
            fRoot[x][2] = std::pow(xyz.Z, 1.0 / kYuleNielsen);
        }
    }

    cmsCIELab Measure(double r, double g, double b) const override
    {
        const double c = Coverage(1.0 - r / 255.0), m = Coverage(1.0 - g / 255.0),
                     y = Coverage(1.0 - b / 255.0);
        // Demichel weights in the order of the overprints.
        const double w[8] = {(1 - c) * (1 - m) * (1 - y), c * (1 - m) * (1 - y),
                             (1 - c) * m * (1 - y),       (1 - c) * (1 - m) * y,
                             (1 - c) * m * y,             c * (1 - m) * y,
                             c * m * (1 - y),             c * m * y};
        double sum[3] = {0, 0, 0};
        for (int x = 0; x < 8; ++x)
            for (int k = 0; k < 3; ++k)
                sum[k] += w[x] * fRoot[x][k];
        const cmsCIEXYZ xyz = {std::pow(sum[0], kYuleNielsen), std::pow(sum[1], kYuleNielsen),
                               std::pow(sum[2], kYuleNielsen)};
        cmsCIELab lab;
        cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
        return lab;
    }

private:
    static constexpr double kYuleNielsen = 2.0;
    // Dot gain: 20 % at half coverage.
    static double Coverage(double x) { return x + 0.8 * x * (1.0 - x); }

    double fRoot[8][3] = {};
};

}  // namespace cvxtest
